<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="base_mothership" tilewidth="252" tileheight="252" tilecount="64" columns="8">
 <image source="tiles_base_3.png" width="2016" height="2016"/>
</tileset>
