<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="objects" tilewidth="128" tileheight="128" tilecount="301" columns="20">
 <image source="objects.png" width="2560" height="2048"/>
</tileset>
